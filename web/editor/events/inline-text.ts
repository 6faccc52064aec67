// What a click-to-edit text stores when it commits, and whether that is a change to report.
export function inlineCommit(value: string, defaultValue: string, remembered: string): { text: string; changed: boolean } {
	const text = (value || defaultValue).trim();
	return { text, changed: text !== remembered };
}
