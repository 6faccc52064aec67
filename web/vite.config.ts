import { sveltekit } from '@sveltejs/kit/vite';
import tailwindcss from '@tailwindcss/vite';
import { defineConfig } from 'vitest/config';

export default defineConfig({
	plugins: [tailwindcss(), sveltekit()],
	build: { chunkSizeWarningLimit: 4096 },
	test: {
		include: ['**/*.test.ts'],
		exclude: ['node_modules/**', 'tests/**']
	}
});
