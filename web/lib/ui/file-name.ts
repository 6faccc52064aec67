/** The name before its last ".", unless that dot starts the name ("photo.png" → "photo", ".env" → ".env"). */
export function baseName(fileName: string): string {
	const dot = fileName.lastIndexOf('.');
	return dot > 0 ? fileName.slice(0, dot) : fileName;
}
