// The editor and the player are client-only single-page apps.
export const ssr = false;
export const prerender = false;
