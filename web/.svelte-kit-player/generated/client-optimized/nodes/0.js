import * as universal from "../../../../routes/+layout.ts";
export { universal };
export { default as component } from "../../../../routes/+layout.svelte";