

export const index = 0;
let component_cache;
export const component = async () => component_cache ??= (await import('../entries/pages/_layout.svelte.js')).default;
export const universal = {
  "ssr": false,
  "prerender": false
};
export const universal_id = "routes/+layout.ts";
export const imports = ["_app/immutable/nodes/0.Ecq3JYyy.js","_app/immutable/chunks/KnsDKJBF.js","_app/immutable/chunks/DpRqu5hp.js","_app/immutable/chunks/BblitjJX.js"];
export const stylesheets = ["_app/immutable/assets/0.CGvCoAWN.css"];
export const fonts = ["_app/immutable/assets/material-symbols-outlined.DOAmAAj-.woff2"];
