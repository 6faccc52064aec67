import { describe, expect, it } from 'vitest';
import './catalogue';
import { actionCategories, getActionDefinitionsByCategory } from './definitions';

const CATALOGUE = [
	'addStoryEventAction', 'removeStoryEventAction', 'setVariableAction', 'waitTimerAction', 'stopEventAction',
	'dialogueAction', 'choicesAction', 'showImageAction', 'removeImageAction', 'setImagePropertiesAction',
	'changeActiveMapAction', 'togglePlayerMovementAction', 'movePlayerAction', 'setPlayerMovementAnimationsAction',
	'playPlayerAnimationAction', 'setPlayerDirectionAction', 'spawnNPCAction', 'despawnNpcAction', 'setNpcVisibilityAction',
	'moveNpcAction', 'setNpcMovementRouteAction', 'setNpcChasePlayerAction', 'setNpcMovementAnimationsAction',
	'playNpcAnimationAction', 'setNpcDirectionAction', 'playSoundAction', 'setBackgroundMusicAction',
	'stopBackgroundMusicAction', 'moveCameraAction', 'shakeCameraAction', 'fadeTransitionAction', 'saveGameAction', 'loadGameAction'
];

describe('built-in catalogue', () => {
	it('holds the 33 types once each, in catalogue order within each category', () => {
		const registered = actionCategories.flatMap((category) => getActionDefinitionsByCategory(category).map((d) => d.type));
		expect(registered.filter((type) => CATALOGUE.includes(type)).sort()).toEqual([...CATALOGUE].sort());
		for (const category of actionCategories) {
			const inCategory = getActionDefinitionsByCategory(category).map((d) => d.type).filter((type) => CATALOGUE.includes(type));
			expect(inCategory).toEqual(CATALOGUE.filter((type) => inCategory.includes(type)));
		}
		expect(getActionDefinitionsByCategory('UI').map((d) => d.name)).toEqual(['Dialogue', 'Show choices', 'Show Image', 'Remove Image', 'Set Image Properties']);
		expect(getActionDefinitionsByCategory('Control flow').map((d) => d.name).slice(-2)).toEqual(['Save game', 'Load game']);
	});

});
