// The "UI" actions that talk to the player: a dialogue, and choices that branch into events.
import type { StoryEventRecord } from '../../story/types';
import { showChoices, validChoices } from '../overlays/choices';
import { startDialogue, type DialogueScene } from '../overlays/dialogue';
import type { StoryRunnerLike } from '../game-services';
import { ParameterType, type ActionDefinition } from './definitions';

/** The map scene as these actions see it. */
type TalkingScene = DialogueScene & { map?: { storyEvents?: StoryEventRecord[] }; storyRunner?: StoryRunnerLike };

export const dialogueAction: ActionDefinition = {
	type: 'dialogueAction',
	name: 'Dialogue',
	description: 'Show dialogue text to the player.',
	meta: { category: 'UI' },
	parameterDefs: {
		dialogueSource: {
			label: 'Dialogue',
			description: 'Dialogue text content with @command support.',
			type: ParameterType.DialogueSource,
			defaultValue: '',
			previewInActionsList: true,
			columnDisplay: true
		}
	},
	execute(params, context) {
		const source = params.dialogueSource;
		const scene = context.scene as TalkingScene | null;
		if (typeof source !== 'string' || source === '' || !scene) return context.endAction();
		startDialogue(source, scene, () => context.endAction());
	}
};

export const choicesAction: ActionDefinition = {
	type: 'choicesAction',
	name: 'Show choices',
	description: 'Present choices and branch the story based on selection.',
	meta: { category: 'UI' },
	parameterDefs: {
		text: { label: 'Prompt text', description: 'Text shown above the choices.', type: ParameterType.String, defaultValue: '', previewInActionsList: true },
		choices: { label: 'Choices', description: 'Choice options with branching events.', type: ParameterType.Choices, defaultValue: [], columnDisplay: true }
	},
	execute(params, context) {
		const options = validChoices(params.choices);
		const scene = context.scene as TalkingScene | null;
		if (options.length === 0 || !scene) return context.endAction();
		// The option's event belongs to the map of the scene that showed the choices.
		showChoices(typeof params.text === 'string' ? params.text : '', options, undefined, scene, async (option) => {
			if (!option) return context.endAction();
			const event = (scene.map?.storyEvents ?? []).find((e) => e.id === option.storyEventId);
			if (!event || !Array.isArray(event.actions) || !scene.storyRunner) {
				console.warn('No actions found for choice:', option.choiceId);
				return context.endAction();
			}
			try {
				await scene.storyRunner.playActions(event.actions);
			} finally {
				context.endAction();
			}
		});
	}
};
