// The player build is opened from whatever folder a game was unpacked to, so its one page is
// prerendered with relative paths; the game itself runs in the browser only.
export const ssr = false;
export const prerender = true;
