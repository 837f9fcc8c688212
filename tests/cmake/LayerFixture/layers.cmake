# A folder split in two: Split/Lower sits below the rest of Split.
app_layer("low" Low/ Split/Lower)
app_layer("middle" Split/)
app_layer("high" High/)
