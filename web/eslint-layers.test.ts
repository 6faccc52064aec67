import { RuleTester } from 'eslint';
import { join } from 'node:path';
import { describe, it } from 'vitest';
import layers from './eslint-layers.js';

RuleTester.describe = describe;
RuleTester.it = it;

const at = (path: string) => join(import.meta.dirname, path);
const tester = new RuleTester({ languageOptions: { ecmaVersion: 'latest', sourceType: 'module' } });

tester.run('layer-imports', layers.rules['layer-imports'], {
	valid: [
		{ filename: at('story/assets.js'), code: "import { x } from './storage/maker-storage';" },
		{ filename: at('engine/a/b.js'), code: "import { x } from '../../story/store'; import { y } from '$lib/host/bridge';" },
		{ filename: at('routes/editor/page.js'), code: "import { x } from '$packs/format'; import { y } from '$editor/frame/frame-routes';" },
		{ filename: at('editor/map/x.js'), code: "export { x } from '../frame/frame-routes'; import('$play/GameContainer.svelte');" },
		// The player's own route tree lies under the play layer.
		{ filename: at('play/routes/+page.js'), code: "import { x } from '../StandaloneGamePage.svelte';" },
		{ filename: at('tests/browser/x.js'), code: "import { x } from '../../routes/editor/page';" },
		{ filename: at('lib/ui/x.js'), code: "import { writable } from 'svelte/store';" }
	],
	invalid: [
		{ filename: at('story/assets.js'), code: "import { x } from '../packs/maker-storage';", errors: [{ messageId: 'upward' }] },
		{ filename: at('lib/ui/FsImg.js'), code: "import { x } from '$story/assets';", errors: [{ messageId: 'upward' }] },
		{ filename: at('play/x.js'), code: "import('$editor/map/editor-stores');", errors: [{ messageId: 'upward' }] },
		{ filename: at('editor/map/x.js'), code: "export * from '../../routes/editor/[storyId]/frame-routes';", errors: [{ messageId: 'upward' }] },
		{ filename: at('engine/x.js'), code: "export { y } from '$play/game-view';", errors: [{ messageId: 'upward' }] }
	]
});
