// The player: steered by keyboard and joystick while its scene allows, walked by actions, and the
// source of the interact event.
import * as Phaser from 'phaser';
import type { PlayerRecord } from '../../story/types';
import { MARKER_DEPTH } from '../logic/depth';
import { inputVelocity, playerBodyBox, PLAYER_SPEED, velocityTowards, walkDurationMs, type BodyBox, type Vector } from '../logic/movement';
import { servicesOf, type JoystickState } from '../game-services';
import type { PlayerScene } from '../scene-shapes';
import { ActorSprite } from './actor-sprite';

export const PLAYER_INTERACT = 'player-interact';

/** What the player needs of its map scene. */
const KeyCodes = Phaser.Input.Keyboard.KeyCodes;

type InteractKey = 'Z' | 'ENTER';

export class PlayerActor extends ActorSprite {
	gameMap: PlayerScene;
	keys: Record<'W' | 'A' | 'S' | 'D' | InteractKey, Phaser.Input.Keyboard.Key>;
	cursors: Phaser.Types.Input.Keyboard.CursorKeys;
	joystick: JoystickState = { top: false, bottom: false, left: false, right: false };
	speed = PLAYER_SPEED;
	disableMoveInput = false;
	isScriptedMovement = false;
	/** A press that closed a dialogue must not interact on its release. */
	ignoreRelease: Record<InteractKey, boolean> = { Z: false, ENTER: false };
	collisionBoxOffset: BodyBox | null = null;
	collisionBoxVisual: Phaser.GameObjects.Rectangle | null = null;
	private unsubscribeJoystick: () => void = () => {};
	private readonly keyEventsSeen = new WeakSet<KeyboardEvent>();

	constructor(scene: PlayerScene, record: PlayerRecord | undefined) {
		super(scene, 0, 0, record?.animationSet);
		this.gameMap = scene;
		const keyboard = scene.input.keyboard!;
		// Letter keys and Enter stay uncaptured so they keep working in page fields.
		this.keys = keyboard.addKeys({ W: KeyCodes.W, A: KeyCodes.A, S: KeyCodes.S, D: KeyCodes.D, Z: KeyCodes.Z, ENTER: KeyCodes.ENTER }, false) as PlayerActor['keys'];
		this.cursors = keyboard.createCursorKeys();
		for (const name of ['Z', 'ENTER'] as const) {
			this.keys[name].on('down', (_key: unknown, event: KeyboardEvent) => this.firstSight(event) && this.onInteractDown(name));
			this.keys[name].on('up', (_key: unknown, event: KeyboardEvent) => this.firstSight(event) && this.onInteractUp(name));
		}
		const joystick = servicesOf(scene).joystick;
		if (joystick) {
			this.unsubscribeJoystick = joystick.subscribe((value) => (this.joystick = value));
			this.once(Phaser.GameObjects.Events.DESTROY, () => this.unsubscribeJoystick());
		}

		if (record?.collisionBox) {
			const box = playerBodyBox(this.displayWidth, record.collisionBox);
			this.collisionBoxOffset = box;
			this.getBody().setSize(box.width, box.height, false).setOffset(box.x, box.y);
			this.collisionBoxVisual = scene.add
				.rectangle(0, 0, box.width, box.height, 0xff0000, 0.5)
				.setOrigin(0, 0)
				.setDepth(MARKER_DEPTH)
				.setVisible(false);
		}
		this.disablePlayerMovement();
	}

	/**
	 * Phaser hands a frame's queued key events out again on every new key event of that frame, so
	 * quick presses within one slow frame would interact twice; each event counts once.
	 */
	private firstSight(event: KeyboardEvent): boolean {
		if (this.keyEventsSeen.has(event)) return false;
		this.keyEventsSeen.add(event);
		return true;
	}

	private onInteractDown(key: InteractKey): void {
		if (this.gameMap.sys.isVisible() && this.gameMap.playingDialogue) this.ignoreRelease[key] = true;
	}

	private onInteractUp(key: InteractKey): void {
		if (this.ignoreRelease[key]) {
			this.ignoreRelease[key] = false;
			return;
		}
		if (this.gameMap.sys.isVisible() && !this.gameMap.playingDialogue) this.gameMap.game.events.emit(PLAYER_INTERACT);
	}

	update(): void {
		super.update();
		this.syncCollisionBoxVisual();
		if (this.isScriptedMovement) return;
		const body = this.getBody();
		if (this.disableMoveInput || !this.gameMap.sys.isVisible()) {
			body.setVelocity(0, 0);
			return;
		}
		const { keys, cursors, joystick } = this;
		const velocity = inputVelocity(
			{
				up: keys.W.isDown || cursors.up.isDown || joystick.top,
				down: keys.S.isDown || cursors.down.isDown || joystick.bottom,
				left: keys.A.isDown || cursors.left.isDown || joystick.left,
				right: keys.D.isDown || cursors.right.isDown || joystick.right
			},
			this.speed
		);
		body.setVelocity(velocity.x, velocity.y);
	}

	private syncCollisionBoxVisual(): void {
		const visual = this.collisionBoxVisual;
		if (!visual) return;
		const body = this.getBody();
		visual.setPosition(body.x, body.y);
		visual.setVisible(servicesOf(this.gameMap).editorView?.collisionsVisible() ?? false);
	}

	/** Walks straight to the point in the time the distance takes, arriving even when blocked. */
	walkToPosition(point: Vector, speedFactor = 1): Promise<void> {
		const speed = PLAYER_SPEED * speedFactor;
		this.isScriptedMovement = true;
		const velocity = velocityTowards(this, point, speed);
		this.getBody().setVelocity(velocity.x, velocity.y);
		return new Promise((resolve) => {
			this.scene.time.delayedCall(walkDurationMs(this, point, speed), () => {
				this.getBody().reset(point.x, point.y);
				this.isScriptedMovement = false;
				resolve();
			});
		});
	}

	/** Movement on; arrow keys, space and shift stop scrolling the page. */
	enablePlayerMovement(): void {
		this.disableMoveInput = false;
		this.gameMap.input.keyboard?.enableGlobalCapture();
	}

	/** Movement off; captured keys work in page fields again. */
	disablePlayerMovement(): void {
		this.disableMoveInput = true;
		this.gameMap.input.keyboard?.disableGlobalCapture();
	}

	enterEditor(): void {
		this.disablePlayerMovement();
	}

	exitEditor(): void {
		this.enablePlayerMovement();
	}

	removeListeners(): void {
		this.unsubscribeJoystick();
		this.keys.Z.removeAllListeners();
		this.keys.ENTER.removeAllListeners();
		this.collisionBoxVisual?.destroy();
		this.collisionBoxVisual = null;
	}
}
