// The maker's news feed: one request per feed, checked entries, links that stay on the maker's site.
import { siteLink } from '$lib/links';

export const NEWS_TIMEOUT_MS = 10_000;

export interface NewsEntry {
	title: string;
	date?: Date;
	excerpt?: string;
	tags: string[];
	/** The entry's page on the maker's site; null when the feed points elsewhere. */
	link: string | null;
}

const DAY_MS = 86_400_000;

/** The age of a dated entry: "Today", "3 days ago", "1 month ago", "2 years ago". */
export function newsAge(date: Date, now: Date): string {
	const days = Math.floor((now.getTime() - date.getTime()) / DAY_MS);
	if (days <= 0) return 'Today';
	if (days === 1) return '1 day ago';
	if (days < 30) return `${days} days ago`;
	const months = Math.floor(days / 30);
	if (months < 12) return months === 1 ? '1 month ago' : `${months} months ago`;
	const years = Math.max(1, Math.floor(days / 365));
	return years === 1 ? '1 year ago' : `${years} years ago`;
}

const text = (value: unknown) => (typeof value === 'string' ? value : undefined);

function entryOf(value: unknown, origin: string): NewsEntry | null {
	if (typeof value !== 'object' || value === null || Array.isArray(value)) return null;
	const record = value as Record<string, unknown>;
	const title = text(record.title);
	if (title === undefined) return null;
	const dateText = text(record.date);
	const date = dateText === undefined ? undefined : new Date(dateText);
	const url = text(record.url);
	return {
		title,
		date: date && !Number.isNaN(date.getTime()) ? date : undefined,
		excerpt: text(record.excerpt) || undefined,
		tags: Array.isArray(record.tags) ? record.tags.filter((tag): tag is string => typeof tag === 'string') : [],
		link: url === undefined ? null : siteLink(origin, url)
	};
}

/** The entries of a feed body in the order received; malformed entries are left out. */
export function parseNewsFeed(body: unknown, origin: string): NewsEntry[] {
	const entries = (body as { entries?: unknown } | null)?.entries;
	if (!Array.isArray(entries)) return [];
	return entries.map((entry) => entryOf(entry, origin)).filter((entry): entry is NewsEntry => entry !== null);
}

/** Fetches the feed of the site; rejects on no site, a failed or slow request or a body that is not JSON. */
export async function fetchNews(origin: string | null, fetcher: typeof fetch = fetch, timeoutMs = NEWS_TIMEOUT_MS): Promise<NewsEntry[]> {
	if (origin === null) throw new Error('No news site is configured.');
	const abort = new AbortController();
	const timer = setTimeout(() => abort.abort(new Error('The news request timed out.')), timeoutMs);
	try {
		const response = await fetcher(`${origin}/news-entries`, { signal: abort.signal });
		if (!response.ok) throw new Error(`The news request failed with status ${response.status}.`);
		return parseNewsFeed(await response.json(), origin);
	} finally {
		clearTimeout(timer);
	}
}
