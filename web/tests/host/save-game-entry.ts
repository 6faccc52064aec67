// Test-only entry evaluated in the desktop host's page: the engine's save actions over the real
// project storage, and a stand-in for the running game whose record they save.
export * from '../../engine/index';
export { activeProjectFolder, createProject } from '../../story/folders';
export { activeMapId, storyStore } from '../../story/store';

/** A game showing map "m1" with the player at (3, 4) and one variable, as a save reads it. */
export function standInGame(): void {
	const scene = { sceneCreated: true, map: { id: 'm1' }, player: { x: 3, y: 4 }, NPCs: [], inMapStoryEvents: [] };
	(window as unknown as { game: unknown }).game = {
		scene: { keys: { m1: scene } },
		variables: { variables: [{ id: 'gold', value: 12 }] },
		musicManager: { activeBgMusicId: null }
	};
}
