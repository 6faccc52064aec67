import { get } from 'svelte/store';
import { describe, expect, it } from 'vitest';
import { evenPixels, isMobileUserAgent, shareAddress } from './game-view';
import { readVariableRows, variableTypeLabel, variableValueText } from './game-variables';
import { joystick, joystickDrag } from './joystick';

describe('variable display', () => {
	it.each([
		[undefined, 'Unset'],
		[null, 'Unset'],
		['', '""'],
		['gate', '"gate"'],
		[0, '0'],
		[false, 'false']
	])('%j shows as %s', (value, text) => {
		expect(variableValueText(value)).toBe(text);
	});

	it('labels the types and reads rows only once the game has a table', () => {
		expect(['boolean', 'number', 'string'].map(variableTypeLabel)).toEqual(['Switch', 'Number', 'Text']);
		expect(readVariableRows(null)).toBeNull();
		expect(readVariableRows({ variables: null })).toBeNull();
		expect(readVariableRows({ variables: { variables: [{ id: 'v', name: 'Stage', type: 'number', value: 2 }] } })).toEqual([
			{ id: 'v', name: 'Stage', type: 'number', value: 2 }
		]);
	});
});

describe('joystick', () => {
	it.each([
		[4, 0, { top: false, bottom: false, left: false, right: false }, { x: 4, y: 0 }],
		[6, 0, { top: false, bottom: false, left: false, right: true }, { x: 6, y: 0 }],
		[-30, 40, { top: false, bottom: true, left: true, right: false }, { x: -8, y: 8 }],
		[0, -6, { top: true, bottom: false, left: false, right: false }, { x: 0, y: -6 }]
	])('a drag of (%d, %d) presses %j with the knob at %j', (dx, dy, directions, knob) => {
		expect(joystickDrag(dx, dy)).toEqual({ directions, knob });
	});

	it('reset releases every direction', () => {
		joystick.set(joystickDrag(9, 9).directions);
		joystick.reset();
		expect(get(joystick)).toEqual({ top: false, bottom: false, left: false, right: false });
	});
});

describe('game view', () => {
	it.each([
		[801, 800],
		[600, 600],
		[1.5, 0]
	])('%d px becomes %d px', (measure, even) => {
		expect(evenPixels(measure)).toBe(even);
	});

	it.each([
		['Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 Mobile/15E148', true],
		['Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Chrome/120 Mobile Safari/537.36', true],
		['Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X)', true],
		['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 Chrome/120 Safari/537.36', false]
	])('%s is mobile: %s', (agent, mobile) => {
		expect(isMobileUserAgent(agent)).toBe(mobile);
	});

	it('shares only with a site and a story id', () => {
		expect(shareAddress('https://maker.example', 'abc')).toBe('https://maker.example/embed/abc');
		expect(shareAddress('https://maker.example', undefined)).toBeNull();
		expect(shareAddress(null, 'abc')).toBeNull();
		expect(shareAddress('https://maker.example', '../x')).toBe('https://maker.example/embed/..%2Fx');
	});
});
