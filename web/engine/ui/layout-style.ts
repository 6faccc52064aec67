// The CSS a layout's text style and background give, as property/value pairs to set one by one on
// an element's style object: story values never become style text.
import type { LayoutBackground, TextStyle } from '../../story/types';

export type StyleProperties = Record<string, string>;

const number = (value: unknown, fallback: number) => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);

/** A URL as a quoted CSS string, with the characters that could end it escaped. */
export function cssUrl(url: string): string {
	return `url("${url.replace(/["\\\n\r\f]/g, (c) => `\\${c.charCodeAt(0).toString(16)} `)}")`;
}

/** A text style; its size is in tenths of one percent of the box's width (container units). */
export function textStyleProperties(style: Partial<TextStyle> | undefined, sizeDivisor = 10): StyleProperties {
	return {
		'font-family': String(style?.fontFamily ?? 'sans-serif'),
		'font-size': `${number(style?.fontSize, 46) / sizeDivisor}cqw`,
		'font-weight': String(number(style?.fontWeight, 400)),
		color: String(style?.color ?? '#FFFFFF'),
		'text-align': String(style?.textAlign ?? 'left')
	};
}

/** How a box looks without its nine-slice picture. */
export type MissingFrame = 'dialogue' | 'choices';

const FALLBACKS: Record<MissingFrame, StyleProperties> = {
	dialogue: { 'background-color': '#000000', border: '0.4cqw solid #FFFFFF', 'border-radius': '1.2cqw' },
	choices: { 'background-color': '#000000', border: '2px solid #FFFFFF', 'border-radius': '6px' }
};

export function backgroundProperties(background: LayoutBackground | undefined, frameUrl: string | null, missing: MissingFrame): StyleProperties {
	if (background?.type === 'nine-slice') {
		if (!frameUrl) return { ...FALLBACKS[missing] };
		const slice = background.slice ?? { top: 8, right: 8, bottom: 8, left: 8 };
		const sides = [slice.top, slice.right, slice.bottom, slice.left].map((side) => Math.max(0, number(side, 8)));
		return {
			'background-color': 'transparent',
			'border-style': 'solid',
			'border-width': sides.map((side) => `${side}px`).join(' '),
			'border-image-source': cssUrl(frameUrl),
			'border-image-slice': `${sides.join(' ')} fill`,
			'border-image-width': sides.map((side) => `${side}px`).join(' '),
			'border-image-repeat': background.repeat === 'repeat' ? 'repeat' : 'stretch'
		};
	}
	const plain = (background ?? {}) as Partial<Extract<LayoutBackground, { type: 'plain' }>>;
	return {
		'background-color': String(plain.backgroundColor ?? '#000000'),
		border: `${Math.max(0, number(plain.borderWidth, 2))}px solid ${String(plain.borderColor ?? '#FFFFFF')}`,
		'border-radius': `${Math.max(0, number(plain.borderRadius, 6))}px`
	};
}

/** The key of a nine-slice background's picture, if it has one. */
export const frameKey = (background: LayoutBackground | undefined): string | null =>
	background?.type === 'nine-slice' && typeof background.src === 'string' && background.src ? background.src : null;

/** Sets each property on the element's style object; the returned function takes them off again. */
export function applyStyle(properties: StyleProperties) {
	return (element: HTMLElement) => {
		for (const [name, value] of Object.entries(properties)) element.style.setProperty(name, value);
		return () => {
			for (const name of Object.keys(properties)) element.style.removeProperty(name);
		};
	};
}
