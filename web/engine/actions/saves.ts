// The "Control flow" actions that save the game into one of three slots and load it back.
import { ParameterType, type ActionDefinition, type ParameterDefinition } from './definitions';

// Loading rebuilds the game with the framework; the module loads on first use.
const saving = () => import('../saves/save-game');

const slotParam = (description: string): ParameterDefinition => ({
	label: 'Save slot',
	description,
	type: ParameterType.StringEnum,
	defaultValue: 'slot-1',
	ui: 'dropdown',
	options: [1, 2, 3].map((n) => ({ label: `Slot ${n}`, value: `slot-${n}` })),
	previewInActionsList: true
});

const slotOf = (params: Record<string, unknown>) => (typeof params.slotId === 'string' && params.slotId ? params.slotId : 'slot-1');

export const saveGameAction: ActionDefinition = {
	type: 'saveGameAction',
	name: 'Save game',
	description: 'Save the current game state to a slot.',
	meta: { category: 'Control flow' },
	parameterDefs: {
		slotId: slotParam('Which slot to save to.'),
		label: { label: 'Label', description: 'Optional display name for this save.', type: ParameterType.String, defaultValue: '' }
	},
	async execute(params, context) {
		const slotId = slotOf(params);
		try {
			const { buildSaveRecord, getSaveSlotStorage } = await saving();
			const label = typeof params.label === 'string' && params.label ? params.label : `Slot ${slotId}`;
			await getSaveSlotStorage().save(slotId, await buildSaveRecord(slotId, label));
			console.log('Game saved to slot:', slotId);
		} catch (error) {
			console.error('Failed to save game:', error);
		}
		context.endAction();
	}
};

export const loadGameAction: ActionDefinition = {
	type: 'loadGameAction',
	name: 'Load game',
	description: 'Load a saved game state from a slot.',
	meta: { category: 'Control flow' },
	parameterDefs: { slotId: slotParam('Which slot to load from.') },
	async execute(params, context) {
		const slotId = slotOf(params);
		try {
			const { loadGame } = await saving();
			if (!(await loadGame(slotId))) console.warn('Failed to load save slot:', slotId);
		} catch (error) {
			console.error('Failed to load game:', error);
		}
		context.endAction();
	}
};
