// The autotile wizard and edit panel turn a source image into the blob tileset through the
// generator they are handed: the source's URL, its layout ("wang" or "rpgmaker") and tile size in,
// the tileset and a preview out, both PNG data URLs.
import { generateAutotileTileset } from '../map/autotile/generate-autotile-tileset';
import { resolveAssetRef } from './media-url';

export type GenerateAutotile = (sourceUrl: string, layout: string, tileSize: number) => Promise<{ tilesetDataUrl: string; previewDataUrl: string }>;

export const errorText = (error: unknown) => (error instanceof Error ? error.message : String(error));

/** The generated tileset of a source, or null when the source or the tile size is missing. */
export async function generateFromSource(
	generate: GenerateAutotile,
	terrain: { terrainSrc: string; terrainMode: string; tileSize: number | null },
	folderName: string | undefined
): Promise<{ tilesetDataUrl: string; previewDataUrl: string } | null> {
	const { terrainSrc, terrainMode, tileSize } = terrain;
	if (!terrainSrc || typeof tileSize !== 'number' || !(tileSize > 0)) return null;
	const url = await resolveAssetRef(terrainSrc, folderName);
	return url ? generate(url, terrainMode, tileSize) : null;
}

/** The generator the wizards use in the app: the map editor's composition, drawn on a canvas. */
export const generateAutotile: GenerateAutotile = async (sourceUrl, layout, tileSize) => {
	const { output, preview } = await generateAutotileTileset(sourceUrl, layout, tileSize);
	return { tilesetDataUrl: output, previewDataUrl: preview };
};
