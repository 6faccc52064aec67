// Outside links: only http(s) addresses become links, and a path on the maker's site stays on it.

function parsed(text: string, base?: string): URL | null {
	try {
		return new URL(text, base);
	} catch {
		return null;
	}
}

const isHttp = (url: URL) => url.protocol === 'https:' || url.protocol === 'http:';

/** The address when it is an absolute http(s) URL, else null. */
export function httpUrlOrNull(text: string): string | null {
	const url = text === '' ? null : parsed(text);
	return url && isHttp(url) ? url.href : null;
}

/** The origin of an http(s) URL, else null. */
export function siteOriginOrNull(text: string): string | null {
	const url = text === '' ? null : parsed(text);
	return url && isHttp(url) ? url.origin : null;
}

/** `path` resolved against the site; null when it would lead to another origin, or without a site. */
export function siteLink(origin: string | null, path: string): string | null {
	if (origin === null) return null;
	const url = parsed(path, origin);
	return url && url.origin === origin ? url.href : null;
}
