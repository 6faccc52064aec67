// Characters spawned by actions: walked along points, patrolling a route or chasing the player.
// They collide with nothing.
import type * as Phaser from 'phaser';
import type { AnimationSet } from '../../story/types';
import { NPC_SPEED, NPC_STOPPING_DISTANCE, velocityTowards, walkDurationMs, type Vector } from '../logic/movement';
import { ActorSprite } from './actor-sprite';

/** What an NPC needs of its map scene. */
export interface NpcScene extends Phaser.Scene {
	player?: { x: number; y: number } | null;
}

export interface PatrolOptions {
	repeat?: boolean;
	onComplete?: () => void;
}

const UPDATE = 'update';

export class NpcActor extends ActorSprite {
	inGameCharacterId: string;
	speed = NPC_SPEED;
	/** The speed a running route holds the NPC at, so a chase or walk that ends returns to it. */
	routeSpeed: number | null = null;
	stoppingDistance = NPC_STOPPING_DISTANCE;
	isChasing = false;
	chaseStep: (() => void) | null = null;
	patrolStep: (() => void) | null = null;
	patrolPath: Vector[] = [];
	patrolIndex = 0;
	patrolRepeat = true;
	onPatrolComplete: (() => void) | null = null;
	// Kept so the steps can be removed after the sprite has left its scene.
	private readonly sceneEvents: Phaser.Events.EventEmitter;

	constructor(scene: NpcScene, x: number, y: number, inGameCharacterId: string, animationSet?: AnimationSet | null) {
		super(scene, x, y, animationSet);
		this.inGameCharacterId = inGameCharacterId;
		this.sceneEvents = scene.events;
	}

	walkToPoint(point: Vector): Promise<void> {
		const velocity = velocityTowards(this, point, this.speed);
		this.getBody().setVelocity(velocity.x, velocity.y);
		return new Promise((resolve) => {
			this.scene.time.delayedCall(walkDurationMs(this, point, this.speed), () => {
				this.getBody()?.reset(point.x, point.y);
				resolve();
			});
		});
	}

	async walkTo(points: Vector[], callback?: (result: object) => void): Promise<void> {
		for (const point of points) await this.walkToPoint(point);
		const last = points[points.length - 1];
		if (last) this.getBody()?.reset(last.x, last.y);
		await new Promise<void>((resolve) => this.scene.time.delayedCall(100, () => resolve()));
		callback?.({});
	}

	startChase(): void {
		this.stopChase();
		this.isChasing = true;
		this.chaseStep = () => {
			const target = (this.scene as NpcScene | undefined)?.player;
			if (!this.scene || !this.body || !target) {
				this.stopChase();
				return;
			}
			const velocity = velocityTowards(this, target, this.speed);
			this.getBody().setVelocity(velocity.x, velocity.y);
		};
		this.sceneEvents.on(UPDATE, this.chaseStep);
	}

	stopChase(): void {
		if (!this.isChasing) return;
		if (this.chaseStep) this.sceneEvents.off(UPDATE, this.chaseStep);
		this.chaseStep = null;
		this.getBody()?.setVelocity(0, 0);
		this.isChasing = false;
	}

	startPatrol(path: Vector[], { repeat = true, onComplete }: PatrolOptions = {}): void {
		this.stopChase();
		this.stopPatrol();
		this.patrolPath = path;
		this.patrolIndex = 0;
		this.patrolRepeat = repeat;
		this.onPatrolComplete = onComplete ?? null;
		this.patrolStep = () => this.stepPatrol();
		this.sceneEvents.on(UPDATE, this.patrolStep);
	}

	private stepPatrol(): void {
		const body = this.getBody();
		if (!this.patrolPath.length || !body) {
			this.stopPatrol();
			return;
		}
		const target = this.patrolPath[this.patrolIndex];
		if (Math.hypot(target.x - this.x, target.y - this.y) > this.stoppingDistance) {
			const velocity = velocityTowards(this, target, this.speed);
			body.setVelocity(velocity.x, velocity.y);
		} else {
			body.setVelocity(0, 0);
			const next = this.patrolIndex + 1;
			if (next < this.patrolPath.length) this.patrolIndex = next;
			else if (this.patrolRepeat) this.patrolIndex = 0;
			else {
				this.stopPatrol();
				return;
			}
		}
		this.updateBody({ x: body.velocity.x, y: body.velocity.y }, this.feetDepth());
	}

	/** The speed the NPC returns to when a chase or walk of an action ends. */
	ownSpeed(): number {
		return this.routeSpeed ?? NPC_SPEED;
	}

	stopPatrol(): void {
		if (!this.patrolStep) return;
		this.sceneEvents.off(UPDATE, this.patrolStep);
		this.patrolStep = null;
		this.getBody()?.setVelocity(0, 0);
		this.patrolPath = [];
		this.routeSpeed = null;
		const done = this.onPatrolComplete;
		this.onPatrolComplete = null;
		done?.();
	}

	override destroy(fromScene?: boolean): void {
		this.stopChase();
		this.stopPatrol();
		super.destroy(fromScene);
	}
}
