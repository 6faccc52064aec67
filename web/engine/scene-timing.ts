// Scenes added or switched while Phaser walks its scene list are queued or half-applied; work that
// must see its effect at once waits until the current frame has been rendered.
import * as Phaser from 'phaser';

export function afterSceneProcessing(game: Phaser.Game): Promise<void> {
	if (!game.scene.isProcessing) return Promise.resolve();
	return new Promise((resolve) => game.events.once(Phaser.Core.Events.POST_RENDER, () => resolve()));
}
