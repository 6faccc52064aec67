

export const index = 1;
export const imports = ["_app/immutable/nodes/1.C5WqVVv7.js","_app/immutable/chunks/KnsDKJBF.js","_app/immutable/chunks/DpRqu5hp.js","_app/immutable/chunks/DDTeJUfj.js","_app/immutable/chunks/BaTmtoQr.js","_app/immutable/chunks/GQ-BxLhx.js","_app/immutable/chunks/B0XwC4Ot.js"];
export const stylesheets = [];
export const fonts = [];
