// Every tile sheet is drawn from a copy with a 1-pixel border repeating each tile's edge, so a
// scaled camera never samples the neighbouring tile. Copies are made once per sheet and tile size.
import * as Phaser from 'phaser';
import { extrudedKey, planExtrusion } from '../logic/extrude';

export interface SheetCut {
	key: string;
	margin: number;
	spacing: number;
}

export function extrudeTileset(scene: Phaser.Scene, textureKey: string, tileWidth: number, tileHeight: number): SheetCut {
	const textures = scene.textures;
	const unchanged = { key: textureKey, margin: 0, spacing: 0 };
	if (!textures.exists(textureKey)) return unchanged;
	const key = extrudedKey(textureKey, tileWidth, tileHeight);
	const source = textures.get(textureKey).getSourceImage() as HTMLImageElement | HTMLCanvasElement;
	const plan = planExtrusion(source.width, source.height, tileWidth, tileHeight);
	if (!plan) return unchanged;
	if (textures.exists(key)) return { key, margin: plan.margin, spacing: plan.spacing };

	const canvas = textures.createCanvas(key, plan.width, plan.height);
	if (!canvas) return unchanged;
	const context = canvas.context;
	context.imageSmoothingEnabled = false;
	for (const b of plan.blits) context.drawImage(source, b.sx, b.sy, b.sw, b.sh, b.dx, b.dy, b.dw, b.dh);
	canvas.refresh();
	canvas.setFilter(Phaser.Textures.FilterMode.NEAREST);
	return { key, margin: plan.margin, spacing: plan.spacing };
}
