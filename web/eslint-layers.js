// The front end's folders are layers: a module may import its own layer and those below it, never
// one above. What a lower layer needs from above is handed in (a property, a service, a callback).
import { dirname, relative, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = dirname(fileURLToPath(import.meta.url));
// Top to bottom.
export const LAYERS = ['routes', 'packs', 'editor', 'play', 'engine', 'story', 'lib'];
/** @type {Record<string, string>} */
const ALIASES = { $lib: 'lib', $story: 'story', $engine: 'engine', $editor: 'editor', $play: 'play', $packs: 'packs' };

/** The layer a path under the web folder belongs to, or null outside the layers. @param {string} path */
function layerOf(path) {
	const top = relative(root, path).split(sep)[0];
	return LAYERS.includes(top) ? top : null;
}

/** The file an import names, or null for a package. @param {string} source @param {string} fromFile */
function importedPath(source, fromFile) {
	if (source.startsWith('.')) return resolve(dirname(fromFile), source);
	const alias = Object.keys(ALIASES).find((name) => source === name || source.startsWith(`${name}/`));
	return alias ? resolve(root, ALIASES[alias] + source.slice(alias.length)) : null;
}

/** @type {import('eslint').Rule.RuleModule} */
const layerImports = {
	meta: {
		type: 'problem',
		docs: { description: 'Forbid imports from a higher layer of the front end' },
		schema: [],
		messages: { upward: 'The {{from}} layer must not import from the higher {{to}} layer ("{{source}}"); hand it in instead.' }
	},
	create(context) {
		const from = layerOf(context.filename);
		if (!from) return {};
		/** @param {import('estree').Node} node @param {unknown} source */
		const check = (node, source) => {
			if (typeof source !== 'string') return;
			const target = importedPath(source, context.filename);
			const to = target && layerOf(target);
			if (to && LAYERS.indexOf(to) < LAYERS.indexOf(/** @type {string} */ (from))) context.report({ node, messageId: 'upward', data: { from, to, source } });
		};
		return {
			ImportDeclaration: (node) => check(node, node.source.value),
			ExportNamedDeclaration: (node) => node.source && check(node, node.source.value),
			ExportAllDeclaration: (node) => check(node, node.source.value),
			ImportExpression: (node) => node.source.type === 'Literal' && check(node, node.source.value)
		};
	}
};

export default { rules: { 'layer-imports': layerImports } };
