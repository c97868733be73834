<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" "http://www.w3.org/TR/html4/loose.dtd">
<html lang="pl">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1250">
<meta http-equiv="Content-Language" content="pl">
<title>Tytuł strony</title>
<meta name="author" content="Imię i nazwisko autora">
<meta name="description" content="Krótki opis zawartości strony">
<meta name="keywords" content="słowa kluczowe, oddzielone, przecinkami">
<meta name="robots" content="index, follow">
</head>
<body>
<h1>Nagłówek strony</h1>
<p>Tu zaczyna się treść dokumentu. Zamień ten akapit na własny tekst.</p>
</body>
</html>
