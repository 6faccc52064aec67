

export const index = 3;
export const imports = ["_app/immutable/nodes/3.BnY5IC9B.js","_app/immutable/chunks/KnsDKJBF.js","_app/immutable/chunks/DpRqu5hp.js","_app/immutable/chunks/DbMgC0hW.js","_app/immutable/chunks/DDTeJUfj.js"];
export const stylesheets = [];
export const fonts = [];
