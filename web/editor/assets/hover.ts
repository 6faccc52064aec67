// Hover of a preview: the pointer over its nearest enclosing preview container, or over the preview itself.
import { PREVIEW_CONTAINER_ATTRIBUTE } from './preview';

export function previewHover(node: HTMLElement, onChange: (hovered: boolean) => void) {
	const target = node.closest<HTMLElement>(`[${PREVIEW_CONTAINER_ATTRIBUTE}]`) ?? node;
	const enter = () => onChange(true);
	const leave = () => onChange(false);
	target.addEventListener('mouseenter', enter);
	target.addEventListener('mouseleave', leave);
	if (target.matches(':hover')) onChange(true);
	return {
		destroy() {
			target.removeEventListener('mouseenter', enter);
			target.removeEventListener('mouseleave', leave);
		}
	};
}
