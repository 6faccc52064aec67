// Moving and clamping the selected option of a choice list.

/** The index clamped to a list of `count` options (0 for anything that is no number). */
export function clampChoiceIndex(index: unknown, count: number): number {
	const whole = typeof index === 'number' && Number.isFinite(index) ? Math.trunc(index) : 0;
	return Math.max(0, Math.min(count - 1, whole));
}

/** One step up or down, wrapping around at both ends. */
export function stepChoiceIndex(index: number, step: number, count: number): number {
	if (count <= 0) return 0;
	return (((index + Math.trunc(step)) % count) + count) % count;
}
