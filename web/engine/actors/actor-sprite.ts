// The base of the player and the NPCs: an Arcade sprite sorted by its feet whose animation
// follows its movement.
import * as Phaser from 'phaser';
import { fallbackAnimationSet } from '../../story/defaults';
import type { AnimationSet } from '../../story/types';
import { actorDepth } from '../logic/depth';
import { directionVector, type Vector } from '../logic/movement';
import { setActorAnimations, type UpdateBody } from './actor-animations';

/** Shown until an animation frame replaces it. */
const PLACEHOLDER_TEXTURE = 'actor-fallback-idleframes';

export class ActorSprite extends Phaser.Physics.Arcade.Sprite {
	animationSet: AnimationSet;
	updateBody: UpdateBody;
	playingAnimation = false;
	direction: Vector | null = null;

	constructor(scene: Phaser.Scene, x: number, y: number, animationSet?: AnimationSet | null) {
		super(scene, x, y, PLACEHOLDER_TEXTURE, 0);
		this.setDepth(0);
		scene.add.existing(this);
		scene.physics.add.existing(this);
		this.animationSet = animationSet ?? { ...fallbackAnimationSet };
		this.updateBody = setActorAnimations(this, animationSet);
		// A square as wide as the first frame, centred on the sprite.
		const side = this.displayWidth;
		this.getBody().setSize(side, side, true);
	}

	getBody(): Phaser.Physics.Arcade.Body {
		return this.body as Phaser.Physics.Arcade.Body;
	}

	/** Sorting depth: the y of the sprite's bottom edge. */
	feetDepth(): number {
		return actorDepth(this.y, this.displayHeight);
	}

	update(): void {
		const depth = this.feetDepth();
		this.setDepth(depth);
		if (this.playingAnimation) return;
		const velocity = this.direction ?? this.getBody().velocity;
		this.direction = null;
		this.updateBody({ x: velocity.x, y: velocity.y }, depth);
	}

	/**
	 * Plays an animation once from its first frame, then leaves the earlier animation current (not
	 * playing) for the next update to pick up. An id that names no animation ends at once.
	 */
	playAnimation(id: string): Promise<void> {
		if (!this.scene?.anims.exists(id)) {
			console.warn('[playAnimation] No animation with id', id);
			return Promise.resolve();
		}
		const previous = this.anims.currentAnim;
		this.playingAnimation = true;
		return new Promise((resolve) => {
			const events = Phaser.Animations.Events;
			const finish = () => {
				this.off(events.ANIMATION_COMPLETE_KEY + id, finish);
				this.off(events.ANIMATION_STOP, finish);
				this.off(Phaser.GameObjects.Events.DESTROY, finish);
				this.playingAnimation = false;
				if (this.anims) this.anims.currentAnim = previous;
				resolve();
			};
			this.anims.play({ key: id, repeat: 0 }, false);
			this.once(events.ANIMATION_COMPLETE_KEY + id, finish);
			this.once(events.ANIMATION_STOP, finish);
			this.once(Phaser.GameObjects.Events.DESTROY, finish);
		});
	}

	/** A facing for the next update only: it shows that side's walk once, then its idle. */
	setDirection(direction: string): void {
		this.direction = directionVector(direction);
	}
}
