// Per scene, how many objects hold the hover cursor; the last one to give it back resets it.
import type * as Phaser from 'phaser';

const holders = new WeakMap<Phaser.Scene, Set<object>>();

export function takeCursor(scene: Phaser.Scene, holder: object, cursor: string): void {
	let set = holders.get(scene);
	if (!set) holders.set(scene, (set = new Set()));
	set.add(holder);
	scene.input.setDefaultCursor(cursor);
}

export function setHeldCursor(scene: Phaser.Scene, cursor: string): void {
	scene.input.setDefaultCursor(cursor);
}

export function giveCursorBack(scene: Phaser.Scene, holder: object): void {
	const set = holders.get(scene);
	if (!set?.delete(holder)) return;
	if (set.size === 0) scene.input.setDefaultCursor('default');
}

export const holdsCursor = (scene: Phaser.Scene, holder: object) => holders.get(scene)?.has(holder) ?? false;
