// The "UI" actions that show, change and remove still images over the game view.
import { get } from 'svelte/store';
import { getAllActions } from '../../story/defaults';
import { storyStore } from '../../story/store';
import type { ActionEntry } from '../../story/types';
import type { GameEventSource } from '../game-services';
import { imageValues } from '../logic/image-values';
import { clearWithGame, inGameImageRegistry, removeInGameImage, setInGameImageProperties, showInGameImage } from '../overlays/images';
import { ParameterType, waitForCompletionParam, type ActionDefinition } from './definitions';

const defaultImageProperties = () => ({ inGameImageId: '', position: { x: 50, y: 50 }, scale: { x: 1, y: 1 }, opacity: 1, rotation: 0 });

const imagePropertiesParam = (description: string, previewInActionsList = false) => ({
	label: 'Image properties',
	description,
	type: ParameterType.SetImageProperties,
	defaultValue: defaultImageProperties(),
	...(previewInActionsList ? { previewInActionsList } : {})
});

interface ImageProperties {
	inGameImageId?: unknown;
	position?: unknown;
	scale?: unknown;
	opacity?: unknown;
	rotation?: unknown;
}

const propertiesOf = (value: unknown): ImageProperties => (typeof value === 'object' && value !== null ? (value as ImageProperties) : {});
const present = (value: unknown) => value !== undefined && value !== null;

export const showImageAction: ActionDefinition = {
	type: 'showImageAction',
	name: 'Show Image',
	description: 'Display an image overlay on screen.',
	meta: { category: 'UI' },
	parameterDefs: {
		imageId: { label: 'Image', description: 'Image asset to display.', type: ParameterType.Image, defaultValue: '', previewInActionsList: true },
		imageProperties: imagePropertiesParam('Overlay image position, scale, opacity, and rotation.')
	},
	parameterVisibility: { imageProperties: (v) => !!v.imageId },
	onAdd({ action, makeId, activeMapId }) {
		const map = get(storyStore).maps?.find((m) => m.id === activeMapId);
		const taken = map
			? getAllActions(map)
					.filter((entry): entry is ActionEntry => 'type' in entry && entry.type === 'showImageAction')
					.map((entry) => String(propertiesOf(entry.imageProperties).inGameImageId ?? ''))
			: [];
		action.imageProperties = { ...defaultImageProperties(), inGameImageId: makeId('in-game-image', taken) };
	},
	execute(params, context) {
		const properties = propertiesOf(params.imageProperties);
		const id = properties.inGameImageId;
		if (typeof params.imageId !== 'string' || !params.imageId || typeof id !== 'string' || !id) {
			console.warn('Missing image config for Show Image');
			return context.endAction();
		}
		clearWithGame(context.game as GameEventSource | null);
		showInGameImage({ inGameImageId: id, imageAssetId: params.imageId, ...imageValues(properties) });
		inGameImageRegistry.add({ id, imageAssetId: params.imageId, fromActionId: typeof params.id === 'string' && params.id ? params.id : id });
		context.endAction();
	}
};

export const removeImageAction: ActionDefinition = {
	type: 'removeImageAction',
	name: 'Remove Image',
	description: 'Remove an image overlay from the screen.',
	meta: { category: 'UI' },
	parameterDefs: {
		inGameImageId: { label: 'Image', description: 'In-map image to remove.', type: ParameterType.InMapImage, defaultValue: '', previewInActionsList: true }
	},
	execute(params, context) {
		const id = params.inGameImageId;
		if (typeof id !== 'string' || !id) console.warn('No image selected to remove');
		else {
			removeInGameImage(id);
			inGameImageRegistry.remove(id);
		}
		context.endAction();
	}
};

const withTransition = (v: Record<string, unknown>) => v.enableTransition === true;

export const setImagePropertiesAction: ActionDefinition = {
	type: 'setImagePropertiesAction',
	name: 'Set Image Properties',
	description: 'Set in-game image position, scale, opacity, and rotation.',
	meta: { category: 'UI' },
	parameterDefs: {
		imageProperties: imagePropertiesParam('Target image and new position/scale/opacity/rotation.', true),
		enableTransition: {
			label: 'Enable transition',
			description: 'Animate property changes with a CSS transition.',
			type: ParameterType.Boolean,
			defaultValue: false,
			ui: 'checkbox'
		},
		transitionDuration: {
			label: 'Transition duration (ms)',
			description: 'Transition duration in milliseconds.',
			type: ParameterType.Number,
			defaultValue: 500,
			min: 0,
			step: 50
		},
		transitionEasing: {
			label: 'Transition easing',
			description: 'CSS timing function used for the transition.',
			type: ParameterType.StringEnum,
			defaultValue: 'linear',
			ui: 'dropdown',
			options: [
				{ label: 'Linear', value: 'linear' },
				{ label: 'Ease in', value: 'ease-in' },
				{ label: 'Ease out', value: 'ease-out' },
				{ label: 'Ease in out', value: 'ease-in-out' }
			]
		},
		waitForCompletion: waitForCompletionParam('Block until the transition finishes.')
	},
	parameterVisibility: { transitionDuration: withTransition, transitionEasing: withTransition, waitForCompletion: withTransition },
	execute(params, context) {
		const properties = propertiesOf(params.imageProperties);
		const { inGameImageId: id, position, scale, opacity, rotation } = properties;
		if (typeof id !== 'string' || !id || !present(position) || !present(scale) || !present(opacity) || !present(rotation)) {
			console.warn('Missing image properties config');
			return context.endAction();
		}
		const duration = Math.max(0, typeof params.transitionDuration === 'number' && Number.isFinite(params.transitionDuration) ? params.transitionDuration : 500);
		const transition = params.enableTransition === true;
		const easing = typeof params.transitionEasing === 'string' && params.transitionEasing ? params.transitionEasing : 'ease-in-out';
		clearWithGame(context.game as GameEventSource | null);
		setInGameImageProperties(id, imageValues(properties), transition ? { duration, easing } : undefined);
		if (transition && params.waitForCompletion !== false && duration > 0) setTimeout(() => context.endAction(), duration);
		else context.endAction();
	}
};
