import { describe, expect, it } from 'vitest';
import { MusicManager, type SoundLike } from './music';

function sounds(...ids: string[]) {
	const log: string[] = [];
	const table = new Map<string, SoundLike>(
		ids.map((id) => [id, { play: (config) => log.push(`play ${id} loop=${config?.loop}`), stop: () => log.push(`stop ${id}`) }])
	);
	return { log, manager: new MusicManager((id) => table.get(id) ?? null) };
}

describe('background music', () => {
	it('keeps one track playing and restarts the one asked for again', () => {
		const { log, manager } = sounds('a', 'b');
		manager.setBgMusic({ audioId: 'a' });
		manager.setBgMusic({ audioId: 'b' });
		manager.setBgMusic({ audioId: 'b' });
		manager.stopBgMusic();
		expect(log).toEqual(['play a loop=true', 'stop a', 'play b loop=true', 'play b loop=true', 'stop b']);
	});

	it('stops the previous track for an audio that did not load, and names no music after a stop', () => {
		const { log, manager } = sounds('a');
		manager.setBgMusic({ audioId: 'a' });
		expect(manager.activeBgMusicId).toBe('a');
		manager.stopBgMusic();
		expect(manager.activeBgMusicId).toBeNull();
		manager.setBgMusic({ audioId: 'a' });
		expect(manager.activeBgMusicId).toBe('a');
		manager.setBgMusic({ audioId: 'missing' });
		expect(log).toEqual(['play a loop=true', 'stop a', 'play a loop=true', 'stop a']);
		expect(manager.activeBgMusic).toBeNull();
		expect(manager.activeBgMusicId).toBeNull();
	});
});
