// The order a drag leaves: the dragged entries, in their list order, go where they were dropped.

/** The ids dragged together: every selected entry of the list when the dragged one is selected, else it alone. */
export function groupedIds(listIds: readonly string[], draggedId: string, selected: ReadonlySet<string>): string[] {
	return selected.has(draggedId) ? listIds.filter((id) => selected.has(id)) : [draggedId];
}

/** `before` is how many of the other entries stand before the drop point. */
export function dropOrder<T extends { id: string }>(list: readonly T[], group: readonly string[], before: number): T[] {
	const inGroup = new Set(group);
	const rest = list.filter((entry) => !inGroup.has(entry.id));
	const moving = list.filter((entry) => inGroup.has(entry.id));
	const at = Math.max(0, Math.min(before, rest.length));
	return [...rest.slice(0, at), ...moving, ...rest.slice(at)];
}
