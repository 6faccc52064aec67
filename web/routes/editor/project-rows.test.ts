import { describe, expect, it } from 'vitest';
import type { ProjectListing } from '$story/folders';
import { compareProjectRows, lastEditedText, ordinal, projectRows, shortTime } from './project-rows';

const listing = (folderName: string, storyName: string, lastUpdated?: number, readable = true): ProjectListing => ({
	folderName,
	projectId: folderName.split('_')[1],
	slug: storyName,
	fullPath: `/p/${folderName}`,
	summary: readable ? { storyName, lastUpdated, schemaVersion: 3 } : null
});

describe('project rows', () => {
	it('leave out projects whose story could not be read', () => {
		const rows = projectRows([listing('qm_1_a', 'A', 5), listing('qm_2_b', 'B', 6, false)]);
		expect(rows.map((r) => r.storyId)).toEqual(['qm_1_a']);
		expect(rows[0].lastEdited?.getTime()).toBe(5);
	});

	it('are ordered newest first, equal times by name, undated last by name', () => {
		const rows = projectRows([
			listing('qm_1_u2', 'Zed'),
			listing('qm_2_old', 'Old', 1000),
			listing('qm_3_b', 'Beta', 5000),
			listing('qm_4_u1', 'Alpha'),
			listing('qm_5_a', 'Alpha', 5000),
			listing('qm_6_new', 'New', 9000)
		]);
		expect(rows.sort(compareProjectRows).map((r) => r.storyId)).toEqual([
			'qm_6_new',
			'qm_5_a',
			'qm_3_b',
			'qm_2_old',
			'qm_4_u1',
			'qm_1_u2'
		]);
	});
});

describe('last edited line', () => {
	it.each([
		[1, '1st'],
		[2, '2nd'],
		[3, '3rd'],
		[4, '4th'],
		[11, '11th'],
		[12, '12th'],
		[13, '13th'],
		[21, '21st'],
		[22, '22nd'],
		[23, '23rd'],
		[31, '31st']
	])('day %i reads %s', (day, expected) => {
		expect(ordinal(day)).toBe(expected);
	});

	it.each([
		[0, 0, '12:00 AM'],
		[9, 7, '9:07 AM'],
		[12, 30, '12:30 PM'],
		[23, 59, '11:59 PM']
	])('%i:%i reads %s', (hours, minutes, expected) => {
		expect(shortTime(new Date(2025, 0, 1, hours, minutes))).toBe(expected);
	});

	it('reads in full with a plain space before AM or PM', () => {
		expect(lastEditedText(new Date(2025, 2, 3, 16, 5))).toBe('Last edited Mar 3rd at 4:05 PM');
	});
});
