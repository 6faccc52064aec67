export const manifest = (() => {
function __memo(fn) {
	let value;
	return () => value ??= (value = fn());
}

return {
	appDir: "_app",
	appPath: "_app",
	assets: new Set(["favicon-16x16.png","favicon-32x32.png","favicon.ico","favicon.png"]),
	mimeTypes: {".png":"image/png"},
	_: {
		client: {start:"_app/immutable/entry/start.DLiVBrM2.js",app:"_app/immutable/entry/app.DsThfUNG.js",imports:["_app/immutable/entry/start.DLiVBrM2.js","_app/immutable/chunks/DpRqu5hp.js","_app/immutable/chunks/BaTmtoQr.js","_app/immutable/chunks/GQ-BxLhx.js","_app/immutable/chunks/B0XwC4Ot.js","_app/immutable/entry/app.DsThfUNG.js","_app/immutable/chunks/DpRqu5hp.js","_app/immutable/chunks/GQ-BxLhx.js","_app/immutable/chunks/DDTeJUfj.js","_app/immutable/chunks/KnsDKJBF.js","_app/immutable/chunks/DSsAR1S5.js","_app/immutable/chunks/BblitjJX.js"],stylesheets:[],fonts:[],uses_env_dynamic_public:true},
		nodes: [
			__memo(() => import('./nodes/0.js')),
			__memo(() => import('./nodes/1.js')),
			__memo(() => import('./nodes/3.js'))
		],
		remotes: {
			
		},
		routes: [
			{
				id: "/editor",
				pattern: /^\/editor\/?$/,
				params: [],
				page: { layouts: [0,], errors: [1,], leaf: 2 },
				endpoint: null
			}
		],
		prerendered_routes: new Set(["/"]),
		matchers: async () => {
			
			return {  };
		},
		server_assets: {}
	}
}
})();
