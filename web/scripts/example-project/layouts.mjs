// Mirefield's dialogue and choices boxes: the editor's default layouts, recoloured for a dusky
// marsh and with portraits shown beside the text.

/** @typedef {import('../../story/types').DialogueLayout} DialogueLayout */
/** @typedef {import('../../story/types').ChoicesLayout} ChoicesLayout */
/** @typedef {import('../../story/types').TextStyle} TextStyle */

const PANEL = '#1e2b25';
const BORDER = '#c9b98a';

/**
 * @param {Partial<TextStyle>} overrides
 * @returns {TextStyle}
 */
const textStyle = (overrides) => ({ fontFamily: 'serif', fontSize: 46, fontWeight: 400, color: '#F4EEDC', textAlign: 'left', ...overrides });

const background = () => ({ type: /** @type {const} */ ('plain'), backgroundColor: PANEL, borderColor: BORDER, borderWidth: 3, borderRadius: 10 });

/** @returns {DialogueLayout} */
export function dialogueLayout() {
	return {
		id: 'dialogue-layout-1',
		key: 'dialogue_layout',
		name: 'Dialogue layout',
		bottomGap: 20,
		textBox: { width: 80, background: background(), textStyles: textStyle({}) },
		portrait: { enabled: true, style: 'box', side: 'left', vertical: 'above' },
		nameBox: {
			enabled: true,
			position: 'left',
			textStyles: textStyle({ fontSize: 36, fontWeight: 600, color: '#F2D27A' }),
			background: background()
		},
		preview: {
			sampleText: 'The frogs are tuning up for Lantern Night. Mind the soft ground by the reeds!',
			sampleName: 'Auntie Sedge',
			samplePortraitId: null
		},
		dialogueSoundProfiles: []
	};
}

/** @returns {ChoicesLayout} */
export function choicesLayout() {
	return {
		id: 'choice-layout-1',
		name: 'Choices layout',
		width: 80,
		bottomGap: 20,
		background: background(),
		textStyles: textStyle({ fontWeight: 500 }),
		hoverColor: '#3D5A46',
		preview: {
			samplePrompt: 'Will you fetch a glow-moth?',
			sampleChoices: ["I'll go right now!", 'Is the fen... squelchy?'],
			selectedIndex: 0
		}
	};
}
