// Work a long list of items does for each item only once the item scrolls into view.

/** Calls `show` once, when the element first comes into view; the returned function stops waiting. */
export function whenInView(element: Element, show: () => void): () => void {
	const observer = new IntersectionObserver((seen) => {
		if (!seen.some((entry) => entry.isIntersecting)) return;
		observer.disconnect();
		show();
	});
	observer.observe(element);
	return () => observer.disconnect();
}
