// Invisible zones that play a placed story event when the player walks into them ("touch") or
// presses the interact key inside them ("interact").
import * as Phaser from 'phaser';
import type { NpcActor } from '../actors/npc-actor';
import { PLAYER_INTERACT } from '../actors/player-actor';
import { boundsOverlap, circleReaches, touchFrame, type ZoneShape } from '../logic/triggers';
import type { MapScene } from '../scenes/map-scene';

export const TOUCH_DELAY_MS = 100;

export abstract class EventZone extends Phaser.GameObjects.Rectangle {
	readonly radius: number;
	readonly useCircleRange: boolean;
	player: Phaser.GameObjects.Sprite;
	playingActions = false;
	/** The NPC this zone found again after its placement; only such an NPC's chase mutes the zone. */
	followNPC: NpcActor | null = null;

	constructor(
		readonly gameMap: MapScene,
		shape: ZoneShape,
		readonly playActions: () => Promise<void>
	) {
		super(gameMap, shape.x, shape.y, shape.width, shape.height);
		this.radius = shape.radius;
		this.useCircleRange = shape.useCircleRange;
		this.player = gameMap.player;
		gameMap.add.existing(this);
		this.setVisible(false);
	}

	inRange(): boolean {
		const player = this.player.getBounds();
		if (this.useCircleRange) return circleReaches(this.x, this.y, this.radius, player);
		return boundsOverlap(player, this.getBounds());
	}

	protected chasedByItsNpc(): boolean {
		return this.followNPC?.isChasing === true;
	}

	protected async play(): Promise<void> {
		this.playingActions = true;
		try {
			await this.playActions();
		} finally {
			this.playingActions = false;
		}
	}
}

export class InteractTrigger extends EventZone {
	private readonly onInteract = () => {
		if (this.chasedByItsNpc()) return;
		// A map that is not shown ignores the key, even with its player standing inside.
		if (!this.gameMap.sys.isVisible()) return;
		if (this.inRange() && !this.playingActions) void this.play();
	};

	constructor(gameMap: MapScene, shape: ZoneShape, playActions: () => Promise<void>) {
		super(gameMap, shape, playActions);
		gameMap.game.events.on(PLAYER_INTERACT, this.onInteract);
	}

	setTarget(player: Phaser.GameObjects.Sprite): void {
		this.player = player;
	}

	destroy(fromScene?: boolean): void {
		this.gameMap.game?.events.off(PLAYER_INTERACT, this.onInteract);
		super.destroy(fromScene);
	}
}

export class TouchTrigger extends EventZone {
	isColliding = false;

	constructor(gameMap: MapScene, shape: ZoneShape, playActions: () => Promise<void>) {
		super(gameMap, shape, playActions);
		gameMap.touchTriggers.push(this);
	}

	/** Called by the scene every frame. */
	update(): void {
		if (touchFrame(this, this.inRange())) void this.touch();
	}

	private async touch(): Promise<void> {
		if (this.chasedByItsNpc() || this.playingActions) return;
		// Playing from the start of the wait: leaving and coming back meanwhile starts nothing.
		this.playingActions = true;
		try {
			await new Promise<void>((resolve) => this.gameMap.time.delayedCall(TOUCH_DELAY_MS, resolve));
			await this.playActions();
		} finally {
			this.playingActions = false;
		}
	}

	destroy(fromScene?: boolean): void {
		const list = this.gameMap.touchTriggers;
		const index = list.indexOf(this);
		if (index >= 0) list.splice(index, 1);
		super.destroy(fromScene);
	}
}
