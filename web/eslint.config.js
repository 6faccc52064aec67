// Lint for the front end: the recommended JavaScript, TypeScript and Svelte rules, and on the typed
// sources the rules about promises, since an unawaited write is a lost save.
import js from '@eslint/js';
import { defineConfig } from 'eslint/config';
import svelte from 'eslint-plugin-svelte';
import globals from 'globals';
import ts from 'typescript-eslint';
import layers from './eslint-layers.js';
import svelteConfig from './svelte.config.js';

export default defineConfig(
	{ ignores: ['.svelte-kit/', 'node_modules/'] },
	js.configs.recommended,
	ts.configs.recommended,
	svelte.configs.recommended,
	{ languageOptions: { globals: { ...globals.browser, ...globals.node } } },
	// Functions handed to a test page run there and use the page's own globals.
	{ files: ['tests/browser/**', 'tests/bench/**'], rules: { 'no-undef': 'off' } },
	// Test pages are TypeScript components outside the typed project; their fixtures replace state
	// whole rather than needing reactive collections.
	{
		files: ['tests/**/*.svelte', 'tests/**/*.svelte.ts'],
		languageOptions: { parserOptions: { parser: ts.parser } },
		rules: { 'svelte/prefer-svelte-reactivity': 'off' }
	},
	{ files: ['**/*.ts', '**/*.svelte', '**/*.js'], plugins: { layers }, rules: { 'layers/layer-imports': 'error' } },
	// The app has no base path and its links are plain paths, so resolve() would change nothing.
	{ rules: { 'svelte/no-navigation-without-resolve': 'off' } },
	{
		files: ['**/*.ts', '**/*.svelte'],
		ignores: ['tests/**'],
		languageOptions: {
			parserOptions: { projectService: true, extraFileExtensions: ['.svelte'], parser: ts.parser, svelteConfig }
		},
		rules: {
			'@typescript-eslint/no-floating-promises': 'error',
			'@typescript-eslint/no-misused-promises': 'error',
			// An override keeps the parameters of the method it overrides, used or not.
			'@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_' }]
		}
	}
);
