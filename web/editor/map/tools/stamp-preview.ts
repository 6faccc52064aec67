// Half-transparent tiles showing where a stamp would land.
import type * as Phaser from 'phaser';
import type { EditorScene } from '../../../engine/game-services';
import { parseTilesetTileId } from '../../../engine/logic/terrain-grid';
import type { Stamp } from '../stamp-area';
import { tileSizeOf } from '../map-tool';

const PREVIEW_DEPTH = 100;

export class StampPreview {
	private images: Phaser.GameObjects.Image[] = [];

	constructor(private readonly scene: EditorScene) {}

	show(left: number, top: number, stamp: Stamp): void {
		this.hide();
		const size = tileSizeOf(this.scene);
		stamp.forEach((row, r) =>
			row.forEach((cell, c) => {
				if (!cell) return;
				const { tilesetId, tileX, tileY } = parseTilesetTileId(cell);
				if (!this.scene.textures.exists(tilesetId)) return;
				const image = this.scene.add
					.image((left + c - tileX) * size, (top + r - tileY) * size, tilesetId)
					.setOrigin(0, 0)
					.setCrop(tileX * size, tileY * size, size, size)
					.setAlpha(0.5)
					.setDepth(PREVIEW_DEPTH);
				this.images.push(image);
			})
		);
	}

	hide(): void {
		for (const image of this.images) image.destroy();
		this.images = [];
	}
}
