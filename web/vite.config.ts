import { sveltekit } from '@sveltejs/kit/vite';
import tailwindcss from '@tailwindcss/vite';
import { defineConfig } from 'vitest/config';
import { playerFramework } from './scripts/player-framework/plugin.mjs';

const player = process.env.PUBLIC_STANDALONE_GAME_CONTAINER === 'TRUE';

export default defineConfig({
	plugins: [tailwindcss(), sveltekit(), ...(player ? [playerFramework()] : [])],
	build: { chunkSizeWarningLimit: 4096 },
	test: {
		include: ['**/*.test.ts'],
		exclude: ['node_modules/**', 'tests/**']
	}
});
