// Picks an actor's walking and idle animation from its movement. Missing animations never throw:
// the actor keeps its last frame, with a warning when it has none at all.
import type * as Phaser from 'phaser';
import type { AnimationSet } from '../../story/types';
import { actorOpacity, idleOf, initialAnimation, normaliseAnimationSet } from '../logic/animation-set';
import { facingOf, type Facing, type Vector } from '../logic/movement';

export type UpdateBody = (velocity: Vector, depth: number) => void;

export function animationExists(scene: Phaser.Scene, id: string): boolean {
	return scene.anims.exists(id) && !!scene.anims.get(id).frames[0];
}

function showFirstFrame(sprite: Phaser.GameObjects.Sprite, id: string): void {
	const frame = sprite.scene.anims.get(id).frames[0];
	sprite.setTexture(frame.textureKey, frame.textureFrame);
}

/** Actors already warned about: a missing animation is retried every idle frame, but said once. */
const warnedNoFrame = new WeakSet<object>();

/** Binds the normalised set to the actor and returns its per-frame animation step. */
export function setActorAnimations(actor: Phaser.GameObjects.Sprite, given: Partial<AnimationSet> | null | undefined): UpdateBody {
	const set = normaliseAnimationSet(given);
	const exists = (id: string) => animationExists(actor.scene, id);
	let facing: Facing = 'down';

	const play = (id: string | null): boolean => {
		if (!id || !exists(id)) return false;
		if (actor.anims.currentAnim?.key === id && actor.anims.isPlaying) return true;
		actor.anims.play({ key: id, repeat: -1 });
		return true;
	};

	const applyInitialFrame = () => {
		const found = initialAnimation(set, exists);
		if (!found) {
			if (!warnedNoFrame.has(actor)) console.warn('[setActorAnimations] No valid initial frame found.');
			warnedNoFrame.add(actor);
			return;
		}
		showFirstFrame(actor, found.animation);
		facing = found.facing;
		play(set[idleOf(facing)]);
	};

	try {
		applyInitialFrame();
	} catch (error) {
		console.error('[setActorAnimations] Failed to set initial frame:', error);
	}
	actor.setAlpha(actorOpacity(set));

	return (velocity, depth) => {
		actor.setDepth(depth);
		const moving = facingOf(velocity);
		if (moving) {
			play(set[moving]);
			facing = moving;
			return;
		}
		if (play(set[idleOf(facing)])) return;
		try {
			actor.anims.stop();
			const current = actor.anims.currentAnim;
			if (current) showFirstFrame(actor, current.key);
			else applyInitialFrame();
		} catch (error) {
			console.error('[setActorAnimations] Failed to stop/set frame safely:', error);
		}
	};
}
