import { afterEach, describe, expect, it, vi } from 'vitest';
import { fetchNews, newsAge, NEWS_TIMEOUT_MS, parseNewsFeed } from './news';

const ORIGIN = 'https://maker.example';
const DAY = 86_400_000;

describe('news ages', () => {
	const now = new Date('2025-06-01T12:00:00Z');
	it.each([
		[-0.2, 'Today'],
		[0, 'Today'],
		[1, '1 day ago'],
		[2, '2 days ago'],
		[29, '29 days ago'],
		[30, '1 month ago'],
		[59, '1 month ago'],
		[359, '11 months ago'],
		[360, '1 year ago'],
		[729, '1 year ago'],
		[730, '2 years ago']
	])('%d days read %s', (days, expected) => {
		expect(newsAge(new Date(now.getTime() - days * DAY), now)).toBe(expected);
	});
});

describe('news links', () => {
	it.each([
		['/blog/a', `${ORIGIN}/blog/a`],
		['@evil.example/x', `${ORIGIN}/@evil.example/x`],
		['//evil.example/x', null],
		['https://evil.example/x', null],
		['javascript:alert(1)', null]
	])('%s links to %s', (url, expected) => {
		expect(parseNewsFeed({ entries: [{ title: 'T', url }] }, ORIGIN)[0].link).toBe(expected);
	});

	it('keep the feed order and drop entries that are not records with a title', () => {
		const feed = {
			entries: [{ title: 'B', date: 'not a date', tags: ['x', 3] }, null, 'text', { title: 5 }, { title: 'A', date: '2025-01-01' }]
		};
		const entries = parseNewsFeed(feed, ORIGIN);
		expect(entries.map((e) => e.title)).toEqual(['B', 'A']);
		expect(entries[0]).toMatchObject({ date: undefined, tags: ['x'], link: null });
		expect(entries[1].date?.toISOString()).toBe('2025-01-01T00:00:00.000Z');
	});

	it.each([[null], [[]], [{ entries: 'x' }], [{}]])('a body of %j has no entries', (body) => {
		expect(parseNewsFeed(body, ORIGIN)).toEqual([]);
	});
});

describe('news request', () => {
	afterEach(() => {
		vi.useRealTimers();
	});

	it('asks the site once for "/news-entries"', async () => {
		const fetcher = vi.fn(async () => Response.json({ entries: [{ title: 'Hello', url: '/blog/hello' }] }));
		const entries = await fetchNews(ORIGIN, fetcher);
		expect(fetcher).toHaveBeenCalledOnce();
		expect(fetcher.mock.calls[0]).toEqual([`${ORIGIN}/news-entries`, expect.objectContaining({ signal: expect.any(AbortSignal) })]);
		expect(entries[0].link).toBe(`${ORIGIN}/blog/hello`);
	});

	it('makes no request without a site', async () => {
		const fetcher = vi.fn(fetch);
		await expect(fetchNews(null, fetcher)).rejects.toThrow();
		expect(fetcher).not.toHaveBeenCalled();
	});

	it.each([
		['a failed status', async () => new Response('x', { status: 503 })],
		['a body that is not JSON', async () => new Response('<html>')],
		['no network', async () => Promise.reject(new TypeError('Failed to fetch'))]
	])('fails on %s', async (_, answer) => {
		await expect(fetchNews(ORIGIN, vi.fn(answer))).rejects.toThrow();
	});

	it('gives up after the timeout', async () => {
		vi.useFakeTimers();
		const hanging = (_: unknown, init?: RequestInit) =>
			new Promise<Response>((_resolve, reject) => init?.signal?.addEventListener('abort', () => reject(init.signal?.reason)));
		const result = fetchNews(ORIGIN, vi.fn(hanging) as unknown as typeof fetch);
		const outcome = expect(result).rejects.toThrow('timed out');
		await vi.advanceTimersByTimeAsync(NEWS_TIMEOUT_MS - 1);
		let settled = false;
		void result.catch(() => {}).finally(() => (settled = true));
		await Promise.resolve();
		expect(settled).toBe(false);
		await vi.advanceTimersByTimeAsync(1);
		await outcome;
	});
});
