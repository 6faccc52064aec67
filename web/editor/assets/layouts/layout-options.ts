// The choices of the layout editors' select fields: the label shown and the value stored.
export interface LayoutOption {
	label: string;
	value: string;
}

const options = (...pairs: [string, string][]): readonly LayoutOption[] => Object.freeze(pairs.map(([label, value]) => ({ label, value })));

export const FONT_FAMILIES = options(
	['Sans-serif', 'sans-serif'],
	['Serif', 'serif'],
	['Monospace', 'monospace'],
	['Cursive', 'cursive'],
	['Fantasy', 'fantasy'],
	['System UI', 'system-ui']
);
export const TEXT_ALIGNS = options(['Left', 'left'], ['Center', 'center'], ['Right', 'right']);
export const BACKGROUND_TYPES = options(['Plain', 'plain'], ['Nine slice', 'nine-slice']);
export const SLICE_REPEATS = options(['Stretch', 'stretch'], ['Repeat', 'repeat']);
export const SIDES = options(['Left', 'left'], ['Right', 'right']);
export const PORTRAIT_STYLES = options(['Box', 'box'], ['Full', 'full']);
export const PORTRAIT_VERTICALS = options(['Above', 'above'], ['Below', 'below']);
