// Edits of a map's terrain layer list as the layers panel makes them.
import { makeId } from '../../../story/ids';
import type { TerrainLayer } from '../../../story/types';

export const newTerrainLayer = (layers: readonly TerrainLayer[]): TerrainLayer => ({
	id: makeId('layer', layers.map((layer) => layer.id)),
	name: 'New layer',
	terrainGrid: {}
});

/** The list with the item at `from` moved to `to`; the same list when either is out of range. */
export function moveItem<T>(list: readonly T[], from: number, to: number): T[] {
	if (from === to || from < 0 || to < 0 || from >= list.length || to >= list.length) return [...list];
	const next = [...list];
	const [item] = next.splice(from, 1);
	next.splice(to, 0, item);
	return next;
}

/** The index a dragged row belongs at, from the pointer's y and the rows' vertical middles. */
export function dropIndex(pointerY: number, rowMiddles: readonly number[], from: number): number {
	let index = 0;
	for (let i = 0; i < rowMiddles.length; i++) if (i !== from && pointerY > rowMiddles[i]) index++;
	return index;
}
