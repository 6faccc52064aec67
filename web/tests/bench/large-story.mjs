// The large story the storage benchmarks open: 200 maps of 100 × 100 cells, schema 0, with one NPC
// animation action per map for the migration to rewrite.

export function generatedStory() {
	const maps = [];
	for (let m = 0; m < 200; m++) {
		const grid = {};
		for (let x = 0; x < 100; x++) {
			const column = {};
			for (let y = 0; y < 100; y++) column[y] = (x + y + m) % 7 === 0 ? `tileset__ts__${x + y * 100000}` : 'grass';
			grid[x] = column;
		}
		maps.push({
			id: `map${m}`,
			name: `Map ${m}`,
			tileSize: 16,
			mapObjects: [],
			terrainLayers: [{ id: 'ground', name: 'Ground', terrainGrid: grid }],
			initialActions: [{ id: `a${m}`, type: 'playNpcAnimationAction', name: 'Play', inGameCharacterId: 'npc', animationId: 'wave' }],
			storyEvents: []
		});
	}
	return { metadata: {}, storyName: 'Bench', maps, characters: [], player: {}, animations: [], variables: [] };
}

export const median = (xs) => [...xs].sort((a, b) => a - b)[xs.length >> 1];

export function ratioLine(where, size, oursLabel, ours, bareLabel, bare) {
	const mb = (size / 1024 / 1024).toFixed(1);
	return `story of 200 maps × 100×100 cells (${mb} MB), ${where}: ${oursLabel} ${ours.toFixed(0)} ms; ${bareLabel} ${bare.toFixed(0)} ms; ratio ${(ours / bare).toFixed(2)}`;
}
