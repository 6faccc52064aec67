const e=({status:n,message:t})=>`<!doctype html>
<html lang="en">
	<head>
		<meta charset="utf-8" />
		<title>`+t+`</title>
	</head>
	<body>
		<h1>`+n+`</h1>
		<p>`+t+`</p>
	</body>
</html>
`;export{e as default};
