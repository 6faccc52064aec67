import * as universal from '../entries/pages/_page.ts.js';

export const index = 2;
let component_cache;
export const component = async () => component_cache ??= (await import('../entries/pages/_page.svelte.js')).default;
export { universal };
export const universal_id = "routes/+page.ts";
export const imports = ["_app/immutable/nodes/2.BV_9oDmU.js","_app/immutable/chunks/B0XwC4Ot.js","_app/immutable/chunks/KnsDKJBF.js","_app/immutable/chunks/DpRqu5hp.js","_app/immutable/chunks/DbMgC0hW.js","_app/immutable/chunks/DSsAR1S5.js","_app/immutable/chunks/BblitjJX.js"];
export const stylesheets = [];
export const fonts = [];
