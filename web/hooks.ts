import type { Reroute } from '@sveltejs/kit';

// A segment with a malformed escape ("%E0%A4%A") would make the router throw before any page
// shows; it is routed as the literal text it spells, which names no record.
const literalSegment = (segment: string) => {
	try {
		decodeURIComponent(segment);
		return segment;
	} catch {
		return encodeURIComponent(segment);
	}
};

// The host serves the shell under "/index.html" too; route it like the bare origin.
export const reroute: Reroute = ({ url }) => {
	if (url.pathname.endsWith('/index.html')) return '/';
	const segments = url.pathname.split('/');
	const routed = segments.map(literalSegment);
	return routed.some((segment, index) => segment !== segments[index]) ? routed.join('/') : undefined;
};
