import { expect, test } from 'vitest';
import type { PlayerRecord, StoryDocument } from '../../../story/types';
import { collisionStrip, removeOwnedAnimation, withEditorFields } from './character-edits';

const anim = (id: string, url = `${id}.png`) => ({ id, name: id, url, frameWidth: 24, frameHeight: 32, frameRate: 6, margin: 0, spacing: 0 });

function story(): StoryDocument {
	return {
		animations: [anim('a'), anim('b'), anim('c')],
		player: { animations: ['a', 'b'], animationSet: { left: 'a', right: 'b' } },
		characters: [
			{ id: 'n1', name: 'Ann', animations: ['b', 'c'], animationSet: { up: 'c' } },
			{ id: 'n2', name: 'Bo', animations: ['c'], animationSet: {} }
		]
	} as unknown as StoryDocument;
}

test.each([
	[{ kind: 'npc', id: 'n1' } as const, true, ['a', 'b'], ['b'], ['a', 'b']],
	[{ kind: 'npc', id: 'n1' } as const, false, ['a', 'b', 'c'], ['b'], ['a', 'b']],
	[{ kind: 'player' } as const, true, ['b', 'c'], ['b', 'c'], ['b']]
])('removing "c"/"a" from %j (delete %s) leaves the story animations %j', (owner, deleteAsset, animations, n1, player) => {
	const before = story();
	const frozen = JSON.stringify(before);
	const removed = owner.kind === 'player' ? 'a' : 'c';
	const next = removeOwnedAnimation(before, owner, removed, deleteAsset);
	expect(JSON.stringify(before)).toBe(frozen);
	expect(next.animations.map((a) => a.id)).toEqual(animations);
	expect(next.characters[0].animations).toEqual(n1);
	expect(next.player.animations).toEqual(player);
	expect(next.characters[1]).toBe(before.characters[1]);
	// The movement set keeps naming the removed animation.
	expect(next.characters[0].animationSet).toEqual(before.characters[0].animationSet);
	expect(next.player.animationSet).toEqual(before.player.animationSet);
});

test('a character with every list is kept as it is; missing lists and set are added empty', () => {
	const full = { animations: [], animationSet: { up: '' }, portraits: [], dialogueSoundProfiles: [], startingMap: 'm' } as unknown as PlayerRecord;
	expect(withEditorFields(full)).toBe(full);
	const filled = withEditorFields({ startingMap: 'm', animations: ['x'], animationSet: null } as unknown as PlayerRecord);
	expect(filled).toMatchObject({ startingMap: 'm', animations: ['x'], portraits: [], dialogueSoundProfiles: [] });
	expect(Object.values(filled.animationSet)).toEqual(['', '', '', '', '', '', '', '']);
});

test('the collision box is drawn on the first animation with a strip, in the preview order; none without', () => {
	const catalog = [anim('a', ''), anim('b'), anim('c')];
	const player = (set: object, animations: string[]) => ({ animationSet: set, animations }) as unknown as PlayerRecord;
	expect(collisionStrip(player({ left: 'a', up: 'c', down: 'zz' }, []), catalog)).toEqual({ src: 'c.png', frameWidth: 24, frameHeight: 32, frameRate: 6 });
	expect(collisionStrip(player({}, ['a', 'b']), catalog)?.src).toBe('b.png');
	expect(collisionStrip(player({ left: 'a' }, ['a']), catalog)).toBeNull();
});
