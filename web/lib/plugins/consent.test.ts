import { describe, expect, it } from 'vitest';
import { isPluginAccepted, parseAccepted, sha256Hex, withAccepted } from './consent';

const accepted = [{ projectId: 'a1b2c3d4', fileName: 'dice.qm-maker.js', sha256: 'aa' }];

describe('plugin consent', () => {
	it.each([
		['the accepted file', { projectId: 'a1b2c3d4', fileName: 'dice.qm-maker.js', sha256: 'aa' }, true],
		['changed bytes', { projectId: 'a1b2c3d4', fileName: 'dice.qm-maker.js', sha256: 'bb' }, false],
		['another project', { projectId: 'ffffffff', fileName: 'dice.qm-maker.js', sha256: 'aa' }, false],
		['another name', { projectId: 'a1b2c3d4', fileName: 'coin.qm-maker.js', sha256: 'aa' }, false]
	])('%s', (_case, plugin, expected) => {
		expect(isPluginAccepted(accepted, plugin)).toBe(expected);
	});

	it('accepting new bytes of a file replaces its record', () => {
		const next = withAccepted(accepted, [{ ...accepted[0], sha256: 'bb' }]);
		expect(next).toEqual([{ ...accepted[0], sha256: 'bb' }]);
	});

	it.each([null, '', 'not json', '{"projectId":"x"}', '[1, null, {"projectId": 1}]'])('stored %j gives no records', (text) => {
		expect(parseAccepted(text)).toEqual([]);
	});

	it('hashes bytes as hex', async () => {
		expect(await sha256Hex(new TextEncoder().encode('abc'))).toBe('ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad');
	});
});
