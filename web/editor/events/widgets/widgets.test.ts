import { describe, expect, it } from 'vitest';
import { normaliseImageProperties } from './image-properties';
import { mergeCreatedSet, ownedAnimations, withCreatedAnimations } from './owned-animations';

describe('image properties', () => {
	const base = { inGameImageId: 'i', position: { x: 50, y: 50 }, scale: { x: 1, y: 1 }, opacity: 1, rotation: 0 };
	it.each([
		['scale 0', { ...base, scale: { x: 0, y: 2 } }, { scale: { x: 0.1, y: 2 } }],
		['opacity 1.5', { ...base, opacity: 1.5 }, { opacity: 1 }],
		['opacity -1', { ...base, opacity: -1 }, { opacity: 0 }],
		['position 12.346', { ...base, position: { x: 12.346, y: 140 } }, { position: { x: 12.35, y: 100 } }],
		['rotation 10.005', { ...base, rotation: 33.333 }, { rotation: 33.33 }]
	])('%s', (_name, given, changed) => expect(normaliseImageProperties(given)).toEqual({ ...base, ...changed }));

	it.each([undefined, null, 'text', {}, { position: 'x', scale: null, opacity: 'a' }])('fills defaults for %j', (given) =>
		expect(normaliseImageProperties(given)).toEqual({ ...base, inGameImageId: '' })
	);
});

describe('owned animations', () => {
	const set = { up: 'u', down: 'd', left: '', right: '', idleUp: '', idleDown: 'd', idleLeft: '', idleRight: '' };

	it('lists the owner list, then the set, then the chosen id, once each', () => {
		expect(ownedAnimations({ animations: ['a', 'u'], animationSet: set }, 'x')).toEqual(['a', 'u', 'd', 'x']);
		expect(ownedAnimations(null, '')).toEqual([]);
	});

	it('adds created ids the owner lacks and merges a created set only when asked', () => {
		const owner = { id: 'c', animations: ['a'], animationSet: set };
		expect(withCreatedAnimations(owner, ['a'], null, true)).toBeNull();
		expect(withCreatedAnimations(owner, ['a', 'n1', 'n1'], { up: 'n1' }, false)).toEqual({ ...owner, animations: ['a', 'n1'] });
		expect(withCreatedAnimations(owner, ['n1'], { up: 'n1' }, true)).toEqual({ ...owner, animations: ['a', 'n1'], animationSet: { ...set, up: 'n1' } });
	});

	it('writes a created set into the roles, keeping the value of the role it came from', () => {
		expect(mergeCreatedSet({ up: 'old', down: '' }, { up: 'nu', down: 'nd', left: 'nl' }, 'up')).toEqual({ up: 'old', down: 'nd', left: 'nl' });
		expect(mergeCreatedSet({}, { up: 'nu' }, 'up')).toEqual({ up: 'nu' });
	});
});
