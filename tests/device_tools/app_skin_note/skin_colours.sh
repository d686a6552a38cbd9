# skin_colour_keys COLOUR: the eight colour keys a custom sheet carries, each set to COLOUR.
skin_colour_keys()
{
    local key
    for key in TextColor PanelColor BorderColor NormalColorStart NormalColorEnd DarkColorStart DarkColorEnd \
        HighColor; do
        printf '/*%s:%s*/\n' "$key" "$1"
    done
}
