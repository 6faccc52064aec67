// Test pages only: the router's page state, following the address.
export const page = $state({ url: new URL(location.href) });

addEventListener('popstate', () => (page.url = new URL(location.href)));
