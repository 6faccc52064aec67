// The "Camera" actions: a pan tour along a path, a shake and a fade.
import type * as Phaser from 'phaser';
import { cameraTour, shakeIntensity } from '../logic/camera-tour';
import type { MapScene } from '../scenes/map-scene';
import { UI_SCENE } from '../scene-keys';
import { ParameterType, type ActionDefinition } from './definitions';

/** The camera event the framework emits when a pan ends. */
const PAN_COMPLETE = 'camerapancomplete';

const number = (value: unknown, fallback: number) => (typeof value === 'number' ? value : fallback);

export const moveCameraAction: ActionDefinition = {
	type: 'moveCameraAction',
	name: 'Move camera',
	description: 'Pan the camera along a path.',
	meta: { category: 'Camera' },
	parameterDefs: {
		path: { label: 'Path', description: 'Camera path points.', type: ParameterType.Path, defaultValue: [] },
		duration: { label: 'Duration', description: 'Total pan duration in milliseconds.', type: ParameterType.Number, defaultValue: 1000 }
	},
	execute(params, context) {
		const camera = (context.scene as MapScene).cameras.main;
		const centre = { x: camera.midPoint.x, y: camera.midPoint.y };
		const legs = cameraTour(centre, Array.isArray(params.path) ? params.path : [], number(params.duration, 1000));
		if (legs.length === 0) return context.endAction();
		// The next leg starts once the framework has finished the previous pan, not from inside it.
		const next = (i: number) => {
			if (i === legs.length) return context.endAction();
			const leg = legs[i];
			camera.once(PAN_COMPLETE, () => next(i + 1));
			camera.pan(leg.to.x, leg.to.y, leg.durationMs, 'Linear', true);
		};
		next(0);
	}
};

export const shakeCameraAction: ActionDefinition = {
	type: 'shakeCameraAction',
	name: 'Shake camera',
	description: 'Shake the camera for a duration.',
	meta: { category: 'Camera' },
	parameterDefs: {
		intensity: { label: 'Intensity', description: 'Shake intensity.', type: ParameterType.Number, defaultValue: 5 },
		duration: { label: 'Duration', description: 'Shake duration in milliseconds.', type: ParameterType.Number, defaultValue: 500 }
	},
	execute(params, context) {
		(context.scene as MapScene).cameras.main.shake(number(params.duration, 500), shakeIntensity(number(params.intensity, 5)));
		context.endAction();
	}
};

export const fadeTransitionAction: ActionDefinition = {
	type: 'fadeTransitionAction',
	name: 'Fade transition',
	description: 'Fade the screen in or out.',
	meta: { category: 'Camera' },
	parameterDefs: {
		fade: {
			label: 'Fade',
			description: 'Fade direction.',
			type: ParameterType.StringEnum,
			defaultValue: 'out',
			ui: 'dropdown',
			options: [
				{ label: 'Out', value: 'out' },
				{ label: 'In', value: 'in' }
			],
			previewInActionsList: true
		},
		fadeDuration: { label: 'Duration', description: 'Fade duration in milliseconds.', type: ParameterType.Number, defaultValue: 1000 }
	},
	execute(params, context) {
		const scene = context.scene as MapScene | null;
		if (!scene) {
			console.error('Could not get active scene');
			return context.endAction();
		}
		const duration = number(params.fadeDuration, 1000);
		if (params.fade !== 'in' && params.fade !== 'out') {
			console.error('Unknown fade type');
			return context.endAction();
		}
		for (const active of scene.game.scene.getScenes(true) as Phaser.Scene[]) {
			if (active.sys.settings.key === UI_SCENE) continue;
			if (params.fade === 'in') active.cameras.main.fadeIn(duration);
			else active.cameras.main.fadeOut(duration);
		}
		scene.time.delayedCall(duration, () => context.endAction());
	}
};
