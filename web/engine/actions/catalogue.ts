// The built-in actions, registered once in catalogue order when the engine loads.
import { fadeTransitionAction, moveCameraAction, shakeCameraAction } from './camera';
import { registerAction } from './definitions';
import { choicesAction, dialogueAction } from './dialogue';
import { addStoryEventAction, removeStoryEventAction, setVariableAction, stopEventAction, waitTimerAction } from './flow';
import {
	despawnNpcAction,
	moveNpcAction,
	playNpcAnimationAction,
	setNpcChasePlayerAction,
	setNpcDirectionAction,
	setNpcMovementAnimationsAction,
	setNpcMovementRouteAction,
	setNpcVisibilityAction,
	spawnNPCAction
} from './npc';
import {
	changeActiveMapAction,
	movePlayerAction,
	playPlayerAnimationAction,
	setPlayerDirectionAction,
	setPlayerMovementAnimationsAction,
	togglePlayerMovementAction
} from './player';
import { removeImageAction, setImagePropertiesAction, showImageAction } from './images';
import { loadGameAction, saveGameAction } from './saves';
import { playSoundAction, setBackgroundMusicAction, stopBackgroundMusicAction } from './sound';

for (const definition of [
	addStoryEventAction,
	removeStoryEventAction,
	setVariableAction,
	waitTimerAction,
	stopEventAction,
	dialogueAction,
	choicesAction,
	showImageAction,
	removeImageAction,
	setImagePropertiesAction,
	changeActiveMapAction,
	togglePlayerMovementAction,
	movePlayerAction,
	setPlayerMovementAnimationsAction,
	playPlayerAnimationAction,
	setPlayerDirectionAction,
	spawnNPCAction,
	despawnNpcAction,
	setNpcVisibilityAction,
	moveNpcAction,
	setNpcMovementRouteAction,
	setNpcChasePlayerAction,
	setNpcMovementAnimationsAction,
	playNpcAnimationAction,
	setNpcDirectionAction,
	playSoundAction,
	setBackgroundMusicAction,
	stopBackgroundMusicAction,
	moveCameraAction,
	shakeCameraAction,
	fadeTransitionAction,
	saveGameAction,
	loadGameAction
])
	registerAction(definition);
