import * as universal from "../../../../routes/+page.ts";
export { universal };
export { default as component } from "../../../../routes/+page.svelte";