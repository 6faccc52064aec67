// Test pages only: the router's page state, following the address.
// The whole URL is replaced on each navigation, never changed in place.
// eslint-disable-next-line svelte/prefer-svelte-reactivity
export const page = $state({ url: new URL(location.href) });

addEventListener('popstate', () => (page.url = new URL(location.href)));
