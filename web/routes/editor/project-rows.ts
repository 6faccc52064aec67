// The project list's rows: which listings show, in which order, and their "Last edited" line.
import type { ProjectListing } from '$story/folders';
import type { StorySummary } from '$story/summary';

export interface ProjectRow {
	summary: StorySummary;
	/** The project folder name. */
	storyId: string;
	lastEdited?: Date;
}

/** Rows of the listings whose story could be read. */
export function projectRows(listings: readonly ProjectListing[]): ProjectRow[] {
	const rows: ProjectRow[] = [];
	for (const listing of listings) {
		const { summary } = listing;
		if (!summary) continue;
		const lastEdited = summary.lastUpdated === undefined ? undefined : new Date(summary.lastUpdated);
		rows.push({ summary, storyId: listing.folderName, lastEdited });
	}
	return rows;
}

const storyName = (row: ProjectRow) => row.summary.storyName;

/** Newest first, equal times by name; rows without a time last, by name. */
export function compareProjectRows(a: ProjectRow, b: ProjectRow): number {
	const at = a.lastEdited?.getTime();
	const bt = b.lastEdited?.getTime();
	if (at !== undefined && bt !== undefined && at !== bt) return bt - at;
	if (at === undefined && bt !== undefined) return 1;
	if (at !== undefined && bt === undefined) return -1;
	return storyName(a).localeCompare(storyName(b));
}

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

/** "1st", "2nd", "3rd", "4th", ... "11th" to "13th", "21st". */
export function ordinal(day: number): string {
	const tens = day % 100;
	if (tens >= 11 && tens <= 13) return `${day}th`;
	const suffix = ['th', 'st', 'nd', 'rd'][day % 10] ?? 'th';
	return `${day}${suffix}`;
}

/** Local time as "4:05 PM", with a plain space whatever the platform's locale data says. */
export function shortTime(date: Date): string {
	const hours = date.getHours();
	const minutes = String(date.getMinutes()).padStart(2, '0');
	return `${hours % 12 === 0 ? 12 : hours % 12}:${minutes} ${hours < 12 ? 'AM' : 'PM'}`;
}

export const lastEditedText = (date: Date) =>
	`Last edited ${MONTHS[date.getMonth()]} ${ordinal(date.getDate())} at ${shortTime(date)}`;
