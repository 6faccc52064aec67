import type { Reroute } from '@sveltejs/kit';

// The host serves the shell under "/index.html" too; route it like the bare origin.
export const reroute: Reroute = ({ url }) => (url.pathname.endsWith('/index.html') ? '/' : undefined);
