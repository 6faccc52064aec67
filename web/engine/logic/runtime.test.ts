import { describe, expect, it } from 'vitest';
import { crashText, isIgnoredError, rejectionMessage } from './crash';
import { mapObjectFrameRate, mapObjectTextureKey } from './map-object-animation';

describe('crash text', () => {
	it.each([
		[new Error('disk gone'), 'disk gone'],
		[{ message: '' }, '[object Object]'],
		['plain reason', 'plain reason'],
		[42, '42'],
		[undefined, 'Unhandled error.'],
		[null, 'Unhandled error.'],
		['', 'Unhandled error.']
	])('a rejection with %o reads %j', (reason, text) => {
		expect(rejectionMessage(reason)).toBe(text);
	});

	it.each([
		['ResizeObserver loop completed with undelivered notifications.', true],
		['ResizeObserver loop limit exceeded', true],
		['TypeError: x is undefined', false]
	])('%j is ignored: %s', (message, ignored) => {
		expect(isIgnoredError(message)).toBe(ignored);
	});

	it('keeps markup in a message as text', () => {
		expect(crashText('<img src=x onerror=alert(1)>')).toBe('An unexpected error occurred in the game.\n<img src=x onerror=alert(1)>');
	});
});

describe('map object animation', () => {
	const config = { frameWidth: 16, frameHeight: 16, margin: 0, spacing: 0 };
	it.each([
		[{}, 4],
		[{ animationConfig: { ...config, frameRate: 0 } }, 8],
		[{ animationConfig: { ...config, frameRate: 12 } }, 12]
	])('%j plays at %i frames per second', (record, rate) => {
		expect(mapObjectFrameRate(record)).toBe(rate);
	});

	it.each([
		[{ id: 'tree', type: 'static' }, 'tree'],
		[{ id: 'tree' }, 'tree'],
		[{ id: 'fire', type: 'animated' }, 'fire_frames']
	])('%j uses texture %s', (record, key) => {
		expect(mapObjectTextureKey(record)).toBe(key);
	});
});
