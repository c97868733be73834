<!DOCTYPE html>
<html lang="pl">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Tytuł strony</title>
<meta name="author" content="Imię i nazwisko autora">
<meta name="description" content="Krótki opis zawartości strony">
</head>
<body>
<header>
<h1>Nagłówek strony</h1>
</header>
<main>
<p>Tu zaczyna się treść dokumentu. Zamień ten akapit na własny tekst.</p>
</main>
<footer>
<p>Stopka strony</p>
</footer>
</body>
</html>
